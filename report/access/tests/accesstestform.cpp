#include "accesstestform.h"
