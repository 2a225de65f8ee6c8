#pragma once

#include <QRect>

// The main window's geometry from the screen's work area, and the scaling of design lengths
// (made for a 1024 x 768 window) and font sizes to it. They read and write gStyleConfig.

// Sets AppLeft, AppTop, AppWidth, AppHeight of gStyleConfig from the given work area.
void CalcApplicationSize(const QRect &workArea);
// The same from the primary screen's work area (nothing happens without a screen).
void CalcApplicationSize();

int ScaleWidth(int length);
int ScaleHeight(int length);
// A pixel size as points for the window width; ppi is the screen's pixels per inch.
int ScaleFontSize(int pixelSize, double ppi);
int ScaleFontSize(int pixelSize);

// Pixels per inch of the primary screen (96 without one).
double ScreenPpi();
