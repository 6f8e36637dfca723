#!/usr/bin/env python3
"""Writes the game's short sounds as WAV files under assets/Sounds: interface sounds and jingles, hits, punches
and car crashes, landings, the rope's shot, a horn, a walking machine's step and a transformation, a shot
per weapon kind, a reload, explosions, footsteps per surface, splashes, engine loops, a gear clunk, a brake
squeal and a scrape, a siren, the radio's short music loops, and the NPCs' voice lines (formant babble).

    tools/sound_generator.py            write the files under assets/
    tools/sound_generator.py --check    exit 1 when a written file differs from what would be written now

Standard library only, and deterministic: the noise comes from a seeded generator of our own and every
sample is rounded to 16 bits, so the same bytes come out on every machine. Mono, 22050 Hz, short.
"""

import math
import os
import struct
import sys

import generated_files

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
RATE = 22050


class Noise:
    """xorshift32: the same numbers in every Python, unlike the library's generators across versions."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483648.0 - 1.0  # -1..1


def frames(seconds):
    return int(round(seconds * RATE))


def lowpass(samples, cutoff):
    """One-pole low-pass at `cutoff` Hz (a constant or a function of the sample index)."""
    out, y = [], 0.0
    for i, x in enumerate(samples):
        c = cutoff(i) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-2.0 * math.pi * c / RATE)
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - l for x, l in zip(samples, low)]


def decay(n, seconds, attack=0.002):
    """An envelope that rises over `attack` seconds and falls by e every `seconds`."""
    rise = max(1, frames(attack))
    return [min(1.0, (i + 1) / rise) * math.exp(-i / (seconds * RATE)) for i in range(n)]


def tone(n, frequency, shape="sine", phase=0.0):
    """A tone whose frequency may change with the sample index."""
    out, p = [], phase
    for i in range(n):
        f = frequency(i) if callable(frequency) else frequency
        p += f / RATE
        t = p % 1.0
        if shape == "sine":
            out.append(math.sin(2.0 * math.pi * t))
        elif shape == "square":
            out.append(1.0 if t < 0.5 else -1.0)
        elif shape == "saw":
            out.append(2.0 * t - 1.0)
        else:  # triangle
            out.append(4.0 * abs(t - 0.5) - 1.0)
    return out


def noise(n, seed):
    source = Noise(seed)
    return [source.next() for _ in range(n)]


def mix(*parts):
    """Sums (gain, samples) pairs, padding the shorter ones with silence."""
    n = max(len(s) for _, s in parts)
    out = [0.0] * n
    for gain, samples in parts:
        for i, x in enumerate(samples):
            out[i] += gain * x
    return out


def shaped(samples, envelope):
    return [x * e for x, e in zip(samples, envelope)]


def normalise(samples, peak=0.8):
    top = max(abs(x) for x in samples) or 1.0
    return [x * peak / top for x in samples]


# The sounds: each a function of nothing that returns samples in -1..1.

def click():
    n = frames(0.03)
    return normalise(shaped(mix((1.0, tone(n, 2200)), (0.4, noise(n, 11))), decay(n, 0.006)), 0.6)


def confirm():
    n = frames(0.18)
    return normalise(shaped(tone(n, lambda i: 660 if i < n // 2 else 990, "triangle"), decay(n, 0.08)), 0.6)


def back():
    n = frames(0.15)
    return normalise(shaped(tone(n, lambda i: 700 - 250 * i / n, "triangle"), decay(n, 0.06)), 0.6)


def coin():
    n = frames(0.3)
    return normalise(shaped(tone(n, lambda i: 1320 if i < frames(0.06) else 1760, "square"), decay(n, 0.1)), 0.4)


def fail():
    n = frames(0.5)
    return normalise(shaped(tone(n, lambda i: 300 - 120 * i / n, "saw"), decay(n, 0.3, 0.01)), 0.5)


def jingle(notes, step):
    out = []
    for k, f in enumerate(notes):
        n = frames(step if k < len(notes) - 1 else step * 3)
        out += shaped(mix((1.0, tone(n, f, "triangle")), (0.3, tone(n, 2 * f))), decay(n, step * 1.5))
    return normalise(out, 0.6)


def thump(seconds, body, noise_gain, seed, cutoff):
    n = frames(seconds)
    low = tone(n, lambda i: body * (1.0 + 1.5 * math.exp(-i / (0.01 * RATE))))
    grit = lowpass(noise(n, seed), cutoff)
    return normalise(shaped(mix((1.0, low), (noise_gain, grit)), decay(n, seconds / 4)))


def metal_hit():
    n = frames(0.4)
    ring = mix((1.0, tone(n, 1230)), (0.7, tone(n, 1847)), (0.5, tone(n, 2711)))
    return normalise(mix((1.0, shaped(ring, decay(n, 0.09))), (0.8, shaped(noise(n, 23), decay(n, 0.01)))))


def whoosh():
    n = frames(0.25)
    swell = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return normalise(shaped(lowpass(noise(n, 31), lambda i: 300 + 2500 * swell[i]), swell), 0.5)


def shot(seconds, crack, boom, cutoff, seed):
    n = frames(seconds)
    snap = shaped(highpass(noise(n, seed), 1500), decay(n, crack))
    body = shaped(lowpass(noise(n, seed + 1), cutoff), decay(n, seconds / 3, 0.001))
    low = shaped(tone(n, lambda i: 90 * (1 + 2 * math.exp(-i / (0.015 * RATE)))), decay(n, seconds / 4))
    return normalise(mix((0.8, snap), (1.0, body), (boom, low)))


def heavy_shot():
    n = frames(0.9)
    launch = shot(0.9, 0.02, 1.2, 900, 47)
    hiss = shaped(highpass(noise(n, 53), 2500), [math.exp(-i / (0.35 * RATE)) * min(1.0, i / (0.05 * RATE)) for i in range(n)])
    return normalise(mix((1.0, launch), (0.4, hiss)))


def explosion(seconds, cutoff, seed):
    n = frames(seconds)
    rumble = shaped(lowpass(lowpass(noise(n, seed), lambda i: cutoff * math.exp(-i / (seconds * RATE))), cutoff), decay(n, seconds / 3.5, 0.005))
    crack = shaped(noise(n, seed + 1), decay(n, 0.03))
    boom = shaped(tone(n, lambda i: 40 + 60 * math.exp(-i / (0.05 * RATE))), decay(n, seconds / 3))
    return normalise(mix((1.0, rumble), (0.35, crack), (1.2, boom)), 0.9)


# Footsteps: the surface sets the body's cutoff, its length and a ringing part.
SURFACES = {
    "Asphalt": (0.12, 1800, 0.0, 0),
    "Grass": (0.16, 3500, 0.0, 0),
    "Gravel": (0.2, 5000, 0.0, 0),
    "Metal": (0.25, 2500, 0.5, 1900),
    "Wood": (0.16, 1200, 0.3, 420),
}


def footstep(surface, variant):
    seconds, cutoff, ring, ring_frequency = SURFACES[surface]
    n = frames(seconds)
    seed = 100 + 10 * sorted(SURFACES).index(surface) + variant
    body = shaped(lowpass(noise(n, seed), cutoff), decay(n, seconds / 4, 0.004))
    heel = shaped(tone(n, 70 + 15 * variant), decay(n, 0.02))
    grains = []
    if surface in ("Gravel", "Grass"):
        crunch = Noise(seed + 5)
        grains = [crunch.next() * (1.0 if crunch.next() > 0.6 else 0.1) for _ in range(n)]
        grains = shaped(highpass(grains, 2000), decay(n, seconds / 2))
    parts = [(1.0, body), (0.6, heel)]
    if grains:
        parts.append((0.5, grains))
    if ring:
        parts.append((ring, shaped(tone(n, ring_frequency * (1 + 0.05 * variant)), decay(n, seconds / 3))))
    return normalise(mix(*parts), 0.7)


def splash(seconds, seed):
    n = frames(seconds)
    body = shaped(lowpass(noise(n, seed), lambda i: 4000 * math.exp(-i / (seconds * RATE / 2)) + 300), decay(n, seconds / 3, 0.01))
    drops = Noise(seed + 3)
    bubbles = []
    for i in range(n):
        bubbles.append(math.sin(2 * math.pi * (600 + 400 * drops.next()) * i / RATE) if drops.next() > 0.995 else 0.0)
    return normalise(mix((1.0, body), (0.3, lowpass(bubbles, 2000))), 0.7)


def engine_loop(seconds, firing, harmonics, roughness, seed):
    """A seamless loop: the firing frequency fits a whole number of cycles into its length."""
    n = frames(seconds)
    cycles = round(firing * seconds)
    base = cycles / seconds
    parts = [(1.0 / (k + 1), tone(n, base * (k + 1), "saw" if k == 0 else "sine")) for k in range(harmonics)]
    rough = lowpass(noise(n, seed), base * 4)
    wobble = [1.0 + 0.25 * math.sin(2 * math.pi * cycles / 4 * i / n) for i in range(n)]
    return normalise(mix(*parts, (roughness, shaped(rough, wobble))), 0.6)


def gear_clunk():
    """The gearbox changing gear: a dull knock with a short metal tick on top."""
    n = frames(0.2)
    knock = shaped(lowpass(noise(n, 97), 500), decay(n, 0.04))
    tick = shaped(tone(n, 1400), decay(n, 0.01))
    return normalise(mix((1.0, knock), (0.3, tick), (0.6, shaped(tone(n, 90), decay(n, 0.05)))), 0.6)


def brake_squeal():
    """A seamless loop of tyres squealing on the road: a wavering high tone over hiss."""
    n = frames(1.0)
    squeal = tone(n, lambda i: 2100 + 60 * math.sin(2 * math.pi * 6 * i / n), "triangle")
    hiss = highpass(noise(n, 98), 3000)
    return normalise(mix((1.0, squeal), (0.4, tone(n, 4200)), (0.35, hiss)), 0.5)


def scrape():
    """Metal dragged along a wall: grinding noise with a rattle and a fading ring."""
    n = frames(0.6)
    grind = shaped(highpass(noise(n, 99), 1200), decay(n, 0.3))
    rattle = [1.0 if math.sin(2 * math.pi * 30 * i / RATE) > 0.3 else 0.3 for i in range(n)]
    ring = shaped(mix((1.0, tone(n, 960)), (0.6, tone(n, 1530))), decay(n, 0.2))
    return normalise(mix((1.0, shaped(grind, rattle)), (0.4, ring)), 0.7)


def blades():
    n = frames(1.0)
    beat = [0.25 + 0.75 * max(0.0, math.sin(2 * math.pi * 11 * i / n)) ** 6 for i in range(n)]
    return normalise(mix((1.0, shaped(lowpass(noise(n, 71), 600), beat)), (0.3, tone(n, 33, "triangle"))), 0.6)


def reload():
    """A magazine out and in: two short metal clacks a quarter second apart."""
    def clack(seed):
        n = frames(0.08)
        return shaped(mix((1.0, tone(n, 1800)), (0.6, noise(n, seed))), decay(n, 0.01))
    return normalise(mix((0.7, clack(101)), (1.0, [0.0] * frames(0.25) + clack(103))), 0.6)


def siren():
    n = frames(2.0)
    wail = tone(n, lambda i: 850 + 450 * math.sin(2 * math.pi * i / n - math.pi / 2), "triangle")
    return normalise(mix((1.0, wail), (0.25, tone(n, lambda i: 1700 + 900 * math.sin(2 * math.pi * i / n - math.pi / 2)))), 0.6)


def music_loop(chords, step, wave, seed):
    """A short loop for the radio: each chord arpeggiated in four notes of `step` seconds over its root an
    octave down, with a soft noise hat on every note."""
    out = []
    hat = Noise(seed)
    for root, third, fifth in chords:
        for f in (root, third, fifth, 2 * root):
            n = frames(step)
            note = shaped(tone(n, f, wave), decay(n, step * 0.8, 0.005))
            bass = tone(n, root / 2)
            tick = shaped([hat.next() for _ in range(n)], decay(n, 0.02))
            out += mix((0.6, note), (0.35, bass), (0.08, tick))
    return normalise(out, 0.6)


def horn():
    """A car horn: two detuned square tones a third apart, held, with a soft start and end."""
    n = frames(0.6)
    edge = [min(1.0, i / (0.01 * RATE), (n - i) / (0.03 * RATE)) for i in range(n)]
    body = lowpass(mix((1.0, tone(n, 415, "square")), (0.8, tone(n, 523, "square"))), 2500)
    return normalise(shaped(body, edge), 0.6)


def crunch(seconds, seed, body):
    """A collision with metal in it: a low thump, a ringing sheet and a rattle of debris."""
    n = frames(seconds)
    rattle = Noise(seed + 7)
    debris = [rattle.next() * (1.0 if rattle.next() > 0.8 else 0.0) for _ in range(n)]
    debris = shaped(highpass(debris, 1500), decay(n, seconds / 2, 0.02))
    return normalise(mix((1.0, thump(seconds, body, 1.0, seed, 900)), (0.6, metal_hit()), (0.4, debris)))


def rope_shot():
    """The rope flying out: a rising whistle over a hiss, ending in a snap."""
    n = frames(0.35)
    whistle = shaped(tone(n, lambda i: 600 + 1800 * i / n), [math.sin(math.pi * i / n) for i in range(n)])
    hiss = shaped(highpass(noise(n, 131), 3000), decay(n, 0.2, 0.02))
    snap = [0.0] * frames(0.3) + shaped(noise(frames(0.05), 133), decay(frames(0.05), 0.008))
    return normalise(mix((0.5, whistle), (0.6, hiss), (1.0, snap)), 0.6)


def servo(seconds, start, end, seed):
    """A motor's whine gliding from `start` to `end` Hz with a gritty edge."""
    n = frames(seconds)
    whine = tone(n, lambda i: start + (end - start) * i / n, "saw")
    grit = lowpass(noise(n, seed), 1200)
    swell = [math.sin(math.pi * i / n) ** 0.5 for i in range(n)]
    return shaped(mix((0.6, lowpass(whine, 3000)), (0.3, grit)), swell)


def mech_step():
    """A walking machine's step: a servo's short whine, then a heavy metal clank."""
    clank = normalise(mix((1.0, thump(0.4, 45, 1.0, 141, 700)), (0.5, metal_hit())))
    return normalise(mix((0.5, servo(0.2, 180, 320, 143)), (1.0, [0.0] * frames(0.15) + clank)), 0.8)


def mech_sounds():
    """A walking machine's idle hum, its stand-up and sit-down (servos and a settling clank) and its turns."""
    n = frames(1.0)
    hum = mix((0.7, lowpass(tone(n, lambda i: 55, "saw"), 400)), (0.2, lowpass(noise(n, 171), 300)))
    settle = lambda seed: normalise(mix((1.0, thump(0.4, 50, 1.0, seed, 700)), (0.4, metal_hit())))
    return {
        "Vehicles/MechIdle": normalise(hum, 0.5),
        "Vehicles/MechStandUp": normalise(servo(1.2, 150, 420, 173) + settle(175), 0.8),
        "Vehicles/MechSitDown": normalise(servo(1.2, 420, 140, 177) + settle(179), 0.8),
        "Vehicles/MechSideTurn": normalise(servo(0.8, 220, 380, 181), 0.7),
        "Vehicles/MechBackTurn": normalise(servo(1.4, 200, 360, 183) + servo(0.6, 360, 220, 185), 0.7),
    }


def transformation():
    """A car turning into a robot: servos rising over each other, clanks between them."""
    whines = mix((1.0, servo(1.2, 200, 900, 151)), (0.7, [0.0] * frames(0.3) + servo(0.9, 300, 1200, 153)))
    clanks = [0.0] * frames(1.4)
    for start in (0.25, 0.6, 1.0):
        hit = normalise(mix((1.0, thump(0.25, 70, 0.8, 155 + int(start * 10), 1200)), (0.4, metal_hit())))
        at = frames(start)
        for i, x in enumerate(hit):
            if at + i < len(clanks):
                clanks[at + i] += x
    return normalise(mix((0.6, whines), (1.0, clanks)), 0.8)


def resonator(samples, frequency, bandwidth):
    """A two-pole band-pass at `frequency` Hz (a constant or a function of the sample index)."""
    out, y1, y2 = [], 0.0, 0.0
    r = math.exp(-math.pi * bandwidth / RATE)
    for i, x in enumerate(samples):
        f = frequency(i) if callable(frequency) else frequency
        y = (1 - r) * x + 2 * r * math.cos(2 * math.pi * f / RATE) * y1 - r * r * y2
        y2, y1 = y1, y
        out.append(y)
    return out


# Vowels as their first two formants, Hz.
VOWELS = {"a": (750, 1200), "e": (500, 1800), "i": (300, 2300), "o": (500, 900), "u": (350, 800)}

# A line of each kind: its syllables' vowels, the voice's pitch and how it moves, the syllable length.
VOICE_LINES = {
    "Greeting": (("ea", "oi"), 150, 0.25, 0.14),
    "Alarm": (("aa", "ai"), 220, 0.35, 0.1),
    "RunOut": (("ouo", "aua"), 240, -0.2, 0.09),
    "Attack": (("ao", "ua"), 120, -0.3, 0.12),
}


def voice(kind, variant):
    """Short formant babble: a glottal buzz whose pitch glides over the line, shaped by the formants of one
    vowel per syllable, each syllable swelling and fading."""
    vowels, pitch, glide, syllable = VOICE_LINES[kind]
    sounds = vowels[variant - 1]
    n = frames(syllable * len(sounds))
    per = n // len(sounds)
    f0 = pitch * (1 + 0.08 * (variant - 1))
    buzz = tone(n, lambda i: f0 * (1 + glide * i / n), "saw")
    breath = noise(n, 200 + 10 * sorted(VOICE_LINES).index(kind) + variant)
    source = mix((1.0, buzz), (0.15, breath))
    formant = lambda k: lambda i: VOWELS[sounds[min(i // per, len(sounds) - 1)]][k]
    voiced = mix((1.0, resonator(source, formant(0), 90)), (0.5, resonator(source, formant(1), 120)))
    swell = [math.sin(math.pi * (i % per) / per) ** 0.7 for i in range(n)]
    return normalise(shaped(voiced, swell), 0.6)


def sounds():
    written = {
        "Interface/Click": click(),
        "Interface/Confirm": confirm(),
        "Interface/Back": back(),
        "Interface/Coin": coin(),
        "Interface/Fail": fail(),
        "Interface/Achievement": jingle([784, 988, 1175, 1568], 0.09),
        "Interface/LevelUp": jingle([523, 659, 784, 1047, 1319], 0.08),
        "Interface/CollectionItem": jingle([1047, 1319, 1568], 0.07),
        "Interface/QuestFailed": jingle([392, 370, 349, 262], 0.14),
        "Hits/Hit": thump(0.18, 110, 0.8, 3, 2500),
        "Hits/HitMetal": metal_hit(),
        "Hits/Punch": thump(0.14, 85, 0.6, 5, 1500),
        "Hits/Kick": thump(0.22, 65, 0.7, 7, 1200),
        "Hero/HardLanding": thump(0.35, 50, 0.9, 11, 800),
        "Hero/Grab": thump(0.1, 140, 0.5, 13, 3000),
        "Hits/CarHit": normalise(mix((1.0, thump(0.5, 55, 1.0, 9, 900)), (0.5, metal_hit()))),
        "Hits/CarHitHuman": thump(0.3, 75, 0.9, 161, 1000),
        "Hits/CarHitCar": crunch(0.6, 163, 50),
        "Hits/StrongCarHit": crunch(1.0, 165, 40),
        "Hero/NormalLanding": thump(0.2, 70, 0.6, 167, 1500),
        "Hero/RopeShoot": rope_shot(),
        "Vehicles/Klaxon": horn(),
        "Vehicles/MechStep": mech_step(),
        "Vehicles/Transformation": transformation(),
        "Weapons/MeleeSwing": whoosh(),
        "Weapons/Pistol": shot(0.3, 0.012, 0.6, 2500, 41),
        "Weapons/SMG": shot(0.15, 0.008, 0.4, 3000, 43),
        "Weapons/Rifle": shot(0.4, 0.01, 0.8, 2200, 45),
        "Weapons/Shotgun": shot(0.6, 0.02, 1.1, 1600, 49),
        "Weapons/Heavy": heavy_shot(),
        "Weapons/Reload": reload(),
        "Explosions/Explosion": explosion(1.6, 900, 61),
        "Explosions/SmallExplosion": explosion(0.8, 1400, 63),
        "Water/Splash": splash(0.7, 81),
        "Water/SwimSplash1": splash(0.35, 83),
        "Water/SwimSplash2": splash(0.35, 85),
        "Vehicles/CarEngine": engine_loop(1.0, 42, 4, 0.5, 91),
        "Vehicles/MotorbikeEngine": engine_loop(1.0, 65, 3, 0.7, 93),
        "Vehicles/TankEngine": engine_loop(1.0, 24, 5, 0.9, 95),
        "Vehicles/GearShift": gear_clunk(),
        "Vehicles/BrakeSqueal": brake_squeal(),
        "Vehicles/Scrape": scrape(),
        "Vehicles/HelicopterBlades": blades(),
        "Vehicles/Siren": siren(),
        "Radio/HarbourSunrise": music_loop([(262, 330, 392), (196, 247, 294)], 0.25, "triangle", 101),
        "Radio/HarbourTide": music_loop([(220, 262, 330), (175, 220, 262)], 0.25, "triangle", 103),
        "Radio/NightDrive": music_loop([(110, 131, 165), (87, 110, 131)], 0.25, "saw", 105),
        "Radio/TimeQuest": music_loop([(147, 175, 208), (139, 165, 208)], 0.125, "square", 107),
    }
    written.update(mech_sounds())
    for kind in VOICE_LINES:
        for variant in (1, 2):
            written["Voices/%s%d" % (kind, variant)] = voice(kind, variant)
    for surface in SURFACES:
        for variant in (1, 2):
            written["Footsteps/%s%d" % (surface, variant)] = footstep(surface, variant)
    return written


def wav(samples):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16)
    return header + b"data" + struct.pack("<I", len(data)) + data


def files():
    return {"Sounds/" + name + ".wav": wav(samples) for name, samples in sounds().items()}


def main(argv):
    stale = generated_files.write_or_check(ASSETS, files(), "--check" in argv)
    if stale:
        print("sound files differ from what tools/sound_generator.py writes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
