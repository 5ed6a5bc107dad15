#pragma once

/// The host calls these by name, after loading the library and before dropping it. Either may be called
/// again: classes are registered once, and an entry that follows an exit gets the data types back.
extern "C" void JXInitialize_libqwzb_model();
extern "C" void JXTerminate_libqwzb_model();
