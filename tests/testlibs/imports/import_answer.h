/* The library that the importing stand-ins import by name. */
#ifndef LAUNCHER_TESTS_IMPORT_ANSWER_H
#define LAUNCHER_TESTS_IMPORT_ANSWER_H

#ifdef BUILDING_IMPORT_ANSWER
#define IMPORT_ANSWER_API __declspec(dllexport)
#else
#define IMPORT_ANSWER_API __declspec(dllimport)
#endif

/* The number that the importing stand-ins pass on: -7. */
IMPORT_ANSWER_API int importAnswer(void);

#endif
