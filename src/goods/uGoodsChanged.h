#pragma once

// Tells every laundry screen, shown or hidden, that goods, prices, sets or attribute lists were
// saved: they reload what they keep of them, so a reception never prices from a list the shop
// has changed.
void NotifyLaundryScreens();
