#include "platform/components/lists.h"
