// The console program: its launch log is written to the console.
#include "launcher/sequence.h"

int main(int argc, char** argv) {
    return launcher::launchMain(launcher::Program::Console, argc, argv);
}
