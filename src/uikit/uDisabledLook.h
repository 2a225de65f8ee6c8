#pragma once

class TVoButton;

// Draws the button greyed while it is disabled: an action refused to the user (a staff user's
// "담당자 설정"). Without it a disabled button keeps its look, as the indicators that take no
// clicks (a customer's properties, a checked line) must.
void GreyWhenDisabled(TVoButton *button);
