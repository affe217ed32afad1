// Loaded before the test program (LD_PRELOAD): every new thread is refused as a process or
// cgroup thread limit refuses it, with EAGAIN, while PUZZLE_REFUSE_THREADS is "1", or, when
// it names a file (a path), while that file exists: a test outside the program can then
// refuse threads from a moment of its choosing on.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

namespace {

bool refusing()
{
    const char* refuse = std::getenv("PUZZLE_REFUSE_THREADS");
    if (!refuse)
        return false;
    if (refuse[0] == '/')
        return access(refuse, F_OK) == 0;
    return refuse[0] == '1';
}

} // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument)
{
    static const auto real = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    if (refusing())
        return EAGAIN;
    return real(thread, attributes, start, argument);
}
