#include "core/Warmup.h"

#include <QtCore/QThread>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>

void Warmup::beforeThreads()
{
    mallopt(M_ARENA_MAX, 2);
}

Warmup::Warmup(std::vector<std::function<void()>> jobs, Priority priority)
{
    // Qt takes the first thread that asks for its thread data for the main one. The jobs make
    // Qt objects (files, for one); had a job come first, the application object made while it
    // still ran would have found itself off Qt's main thread, and the window might never paint.
    QThread::currentThread();
    m_thread = std::thread([this, jobs = std::move(jobs), priority] {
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
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_doneChanged.notify_all();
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

bool Warmup::wait(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    return m_doneChanged.wait_for(lock, patience, [this] { return m_done; });
}

Warmup::Once::Once(std::function<void()> work) : m_work(std::move(work)) {}

bool Warmup::Once::doClaimed(std::unique_lock<std::mutex> &lock)
{
    m_state = State::UnderWay;
    lock.unlock();
    State outcome = State::Done;
    try {
        m_work();
    } catch (...) {
        outcome = State::NotBegun;
    }
    lock.lock();
    m_state = outcome;
    lock.unlock();
    m_changed.notify_all();
    return outcome == State::Done;
}

void Warmup::Once::run()
{
    std::unique_lock lock(m_mutex);
    if (m_state == State::NotBegun)
        doClaimed(lock);
}

bool Warmup::Once::need(std::chrono::milliseconds patience)
{
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, patience, [this] { return m_state != State::UnderWay; }))
        return false;
    return m_state == State::Done || doClaimed(lock);
}
