// Links platform_system and includes its header: must build.
#include "platform/system/result.h"

int main()
{
    return sys::Result<void>().ok() ? 0 : 1;
}
