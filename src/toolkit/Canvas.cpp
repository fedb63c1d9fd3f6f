#include "toolkit/Canvas.h"
