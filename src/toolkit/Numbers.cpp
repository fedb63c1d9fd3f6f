#include "toolkit/Numbers.h"
