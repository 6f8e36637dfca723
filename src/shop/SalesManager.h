#pragma once

#include <string>

namespace Game {

// The sales on items: a whole percentage off an item's price, and the text its tile shows. Sales are started by
// the sales screen; until it runs one, no item is on sale.
class SalesManager {
public:
    // The sale percentage of the item, 0 when none.
    static int GetSale(int id);
    // The same, with the text the item's tile shows for it (left as it is without a sale).
    static int GetSale(int id, std::string& text);
};

} // namespace Game
