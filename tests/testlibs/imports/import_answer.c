/* testjvm_import.dll: found only where the loader looks for the imports of
 * the library that needs it. */
#define BUILDING_IMPORT_ANSWER
#include "import_answer.h"

int importAnswer(void) {
    return -7;
}
