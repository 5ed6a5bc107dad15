extern "C" void JXInitialize_libqwzb_model() {}

extern "C" void JXTerminate_libqwzb_model() {}
