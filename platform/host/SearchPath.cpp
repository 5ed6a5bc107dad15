/*
 * Keeps one signal for each path event, made on first use, and gives each subscriber a shared
 * handle that disconnects its handler when the last copy goes.
 */
#include "host/SearchPath.h"

#include <boost/signals2/signal.hpp>
#include <map>

namespace Orvane::PathManagement {
namespace {

boost::signals2::signal<void()>& signalOf(PathEvent event) {
    static std::map<PathEvent, boost::signals2::signal<void()>> signals;
    return signals[event];
}

}  // namespace

ScopedConnection subscribe(PathEvent event, const std::function<void()>& handler) {
    return std::make_shared<boost::signals2::scoped_connection>(signalOf(event).connect(handler));
}

void announce(PathEvent event) { signalOf(event)(); }

}  // namespace Orvane::PathManagement
