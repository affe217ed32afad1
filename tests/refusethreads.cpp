// Loaded before the test program (LD_PRELOAD): while PUZZLE_REFUSE_THREADS is "1", every new
// thread is refused as a process or cgroup thread limit refuses it, with EAGAIN.
#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>

using CreateFunction = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument)
{
    static const auto real = reinterpret_cast<CreateFunction>(dlsym(RTLD_NEXT, "pthread_create"));
    const char* refuse = std::getenv("PUZZLE_REFUSE_THREADS");
    if (refuse && refuse[0] == '1')
        return EAGAIN;
    return real(thread, attributes, start, argument);
}
