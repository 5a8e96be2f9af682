// cpp-httplib, which runs the test servers, is a prebuilt library without ThreadSanitizer's
// instrumentation, so the sanitizer sees its threads' memory accesses but not all of their
// synchronisation. Accesses made on its behalf are ignored; the engine's own threads are not.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcpp-httplib.so\n";
}
