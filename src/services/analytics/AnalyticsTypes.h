#pragma once

#include "engine/core/EnumNames.h"

#include <string>

namespace Game::Analytics {

// The first part of every plain event: its member name is sent as text.
ENGINE_ENUM(AnalyticEventActionType, UN = 0, T = 1, M = 2, P = 3, AM = 4, AS = 5, U = 6, G = 7, GP = 8, CP = 9);

inline std::string ActionTypeName(AnalyticEventActionType type) { return std::string(engine::EnumName(type)); }

// Value names the game sends as the second part of a plain event.
ENGINE_ENUM(AnalyticValueName, TInGame = 0, FNormal = 1, Session = 2, Retention = 3);

// The labels of the editor-filled event table; Disabled is never sent.
ENGINE_ENUM(EventsLabels,
    Disabled = 0,
    GamePlayed20sec = 1,
    MoneyEarned = 2,
    MoneySpent = 3,
    TotalTimeInGame = 4,
    ExitToMenu = 5,
    Settings = 6,
    Quests = 7,
    Upgrades = 8,
    Achievments = 9,
    Shop = 10,
    BackToGame = 11,
    InAppGems = 12,
    Weapon = 13,
    Skins = 14,
    Bonuses = 15,
    Money = 16,
    Patrons = 17,
    Superpowers = 18,
    Vehicles = 19,
    Tutorial = 20,
    CPOpened = 21,
    CPClicked = 22,
    CPRewarded = 23,
    QuestStart = 24,
    QuestDone = 25,
    HealthKits = 26,
    BodyArmors = 27,
    BossFS = 28,
    BossFC = 29,
    SCEnter = 30,
    SCExit = 31,
    APStartDownloading = 32,
    APDownloaded = 33,
    APVisited = 34
);

// Names of the events sent with typed parameters; sent as they are.
ENGINE_ENUM(AnalyticsEventName,
    perfomance_detected = 0,
    quest_done = 1,
    earn_virtual_currency = 2,
    spend_virtual_currency = 3,
    time = 4
);

ENGINE_ENUM(AnalyticsParameterName,
    quality_preset = 0,
    quest_id = 1,
    quest_start = 2,
    currency_value = 3,
    virtual_currency_name = 4,
    item_name = 5,
    scene = 6,
    time_value = 7
);

} // namespace Game::Analytics
