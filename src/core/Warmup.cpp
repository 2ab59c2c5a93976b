#include "core/Warmup.h"

#include <malloc.h>
#include <pthread.h>

void Warmup::beforeThreads()
{
    mallopt(M_ARENA_MAX, 2);
}

Warmup::Warmup(std::vector<std::function<void()>> jobs)
{
    m_thread = std::thread([jobs = std::move(jobs)] {
        pthread_setname_np(pthread_self(), "rb-warmup");
        for (const auto &job : jobs) {
            try {
                job();
            } catch (...) {
            }
        }
    });
}

Warmup::~Warmup()
{
    wait();
}

void Warmup::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
