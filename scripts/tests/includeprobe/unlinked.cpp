// Links platform_system only and includes a header of report/base: must not build.
#include "report/base/language.h"

int main()
{
    return 0;
}
