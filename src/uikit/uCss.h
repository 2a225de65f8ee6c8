#pragma once

// Screen metrics by the main window's width in three bands: up to 1024, 1025 to 1899, from 1900.
class TGrid
{
public:
    static int GetRowHeight();
    static int GetHeaderHeight();
    static int GetTabHeight();
    static int GetTabWidth();
    static int GetMaxRowHeight();
};

class TSize
{
public:
    // The summary panels of the wide screens; 0 (hidden) in the smallest band.
    static int GetSummHeader();
    static int GetSummHeight();
    static int GetSummWidth();
};

// The first, second or third pixel size by the band, in points (rounded).
int GetFontSize(int small, int medium, int large, double ppi);
int GetFontSize(int small, int medium, int large);
