/*
 * Answers every sale query with 0 and leaves the text untouched.
 */
#include "src/shop/SalesManager.h"

namespace Game {

int SalesManager::GetSale(int id)
{
    std::string text;
    return GetSale(id, text);
}

int SalesManager::GetSale(int, std::string&) { return 0; }

} // namespace Game
