// The graphical program: no console; derives its base name and may read a
// configuration file named after itself.
#include "launcher/sequence.h"

int main(int argc, char** argv) {
    return launcher::launchMain(launcher::Program::Graphical, argc, argv);
}
