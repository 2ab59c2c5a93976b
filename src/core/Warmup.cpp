#include "core/Warmup.h"

#include <QtCore/QThread>

#include <malloc.h>
#include <pthread.h>

void Warmup::beforeThreads()
{
    mallopt(M_ARENA_MAX, 2);
}

Warmup::Warmup(std::vector<std::function<void()>> jobs)
{
    // Qt takes the first thread that asks for its thread data for the main one. The jobs make
    // Qt objects (files, for one); had a job come first, the application object made while it
    // still ran would have found itself off Qt's main thread, and the window might never paint.
    QThread::currentThread();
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
