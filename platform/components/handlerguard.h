#pragma once
// The one place where an exception from a handler is caught: event handlers bound by
// name, event filters, slots and timers run through guarded(), so that no exception
// goes through Qt's event dispatch. The error is shown through the message service
// and the window stays usable.
#include <exception>
#include <utility>

namespace components {

/// Shows the error of a handler that threw through the message service.
void showHandlerError(std::exception_ptr error) noexcept;

/// Runs handler; true when it returned, false when it threw (the error has been shown).
template <typename Handler>
bool guarded(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        showHandlerError(std::current_exception());
        return false;
    }
}

} // namespace components
