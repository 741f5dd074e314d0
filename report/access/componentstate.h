#pragma once
// Whether a component is being read from a stored form: stored states (open, active)
// are not applied then.
#include "platform/components/component.h"
#include "platform/components/event.h"

/// True while a form is being loaded onto component or any of its owners.
inline bool BeingLoaded(const QObject *component)
{
    for (const QObject *o = component; o; o = components::owner(o)) {
        if (components::isLoading(o))
            return true;
    }
    return false;
}
