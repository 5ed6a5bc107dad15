#pragma once

#include <functional>
#include <memory>

/// News of the host's search path, which decides what names are functions.
namespace Orvane::PathManagement {

enum class PathEvent { PathHasBeenChanged, PathHasBeenRefreshed };

/// A subscription. It ends when this is reset, assigned to or destroyed.
using ScopedConnection = std::shared_ptr<void>;

[[nodiscard]] ScopedConnection subscribe(PathEvent event, const std::function<void()>& handler);

/// Calls the event's handlers in the order they subscribed.
void announce(PathEvent event);

}  // namespace Orvane::PathManagement
