#pragma once
// The one Qt application object of a fuzz target.

#include <QtGlobal>

namespace fuzz {

/// Creates the application of type App on the first call, on the offscreen platform. It lives
/// until the process ends: Qt cannot be torn down from an exit handler, so what the font library
/// keeps for it is no leak of ours.
template <typename App>
void ensureApplication()
{
    static App *app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    app = new App(argc, argv);
}

} // namespace fuzz
