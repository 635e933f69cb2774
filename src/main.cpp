/*
 * Prints one status line and exits with code 0.
 */
#include <cstdio>

int main(int, char**) {
    std::printf("Vorn Maruvel 4.0: the engine is built; the editor window is not built yet.\n");
    return 0;
}
