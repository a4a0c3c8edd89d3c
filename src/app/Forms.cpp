/*
 * Holds the program's one shared set of window pointers, all starting null.
 */
#include "app/Forms.h"

TForms Forms;
