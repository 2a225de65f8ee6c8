// parlun: the console speech program. Speaks a text aloud or renders it to WAV.
#include "uParlun.h"

#include <clocale>

int main(int argc, char **argv)
{
    std::setlocale(LC_ALL, "");
    return RunParlun(argc, argv);
}
