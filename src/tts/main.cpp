// parlun: the console speech program. Until its engine is in place it only says so.
#include <cstdio>

int main(int, char **)
{
    std::fprintf(stderr, "parlun: speech engine not available in this build\n");
    return 1;
}
