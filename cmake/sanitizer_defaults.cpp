// Linked into every program. The sanitizers' run-time libraries look these functions up by name.

/// The leak check now and then crashes on its own guess at where a loaded driver keeps its
/// thread-local data.
extern "C" [[gnu::weak]] const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

/// System libraries that keep caches until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libLLVM\n"
           "leak:_dri.so\n";
}
