#pragma once

/// The switch for events to the web user interface.
class VelorinSendEvents {
public:
    static VelorinSendEvents& Instance();

    /// False during a rollback, whatever the switch says.
    bool JSEventsAllowed() const;
    void enableJSEvents() { enabled_ = true; }
    void disableJSEvents() { enabled_ = false; }

private:
    bool enabled_ = false;
};
