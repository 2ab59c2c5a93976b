#include "core/Warmup.h"

#include <QtCore/QThread>

#include <condition_variable>
#include <mutex>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>

struct Warmup::State {
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
};

void Warmup::beforeThreads()
{
    mallopt(M_ARENA_MAX, 2);
}

Warmup::Warmup(std::vector<std::function<void()>> jobs, Priority priority) : m_state(std::make_shared<State>())
{
    // Qt takes the first thread that asks for its thread data for the main one. The jobs make
    // Qt objects (files, for one); had a job come first, the application object made while it
    // still ran would have found itself off Qt's main thread, and the window might never paint.
    QThread::currentThread();
    m_thread = std::thread([jobs = std::move(jobs), priority, state = m_state] {
        pthread_setname_np(pthread_self(), "rb-warmup");
        if (priority == Priority::Idle) {
            sched_param none{};
            sched_setscheduler(0, SCHED_IDLE, &none); // this thread only; nothing lost if refused
        }
        for (const auto &job : jobs) {
            try {
                job();
            } catch (...) {
            }
        }
        {
            const std::lock_guard lock(state->mutex);
            state->done = true;
        }
        state->doneChanged.notify_all();
    });
}

Warmup::~Warmup()
{
    if (m_thread.joinable())
        m_thread.join();
}

void Warmup::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool Warmup::wait(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->doneChanged.wait_for(lock, patience, [this] { return m_state->done; });
}
