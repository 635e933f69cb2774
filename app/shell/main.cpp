/*
 * Runs start-up, the main loop and shutdown; the process exits with their status.
 */
#include "app/shell/MainWindow.h"

int main(int argc, char** argv) {
    int status = PES_StartUp(argc, argv);
    if (status != 0) return status;
    PES_RunMainLoop();
    return PES_Shutdown();
}
