#pragma once

#include "core/HeapTrim.h"

#include <optional>

// What the lists of one kind worked out from their model's records (each row named, its look
// and its widget's maker), kept for the next list of the kind: an area's columns are made anew
// at each open, mostly on the same records, and working a long tour's rows out again cost more
// than making the rows on screen. What is kept holds copies of the records it was worked out
// from, which share their data with the model's: kept past the model's let-go, it would keep
// every record the model let go of. So it goes the same way: at a quiet point where no list of
// its kind lives, the kept rows go too. Main thread only; lives for the run.
class RBKeptRowsBase {
public:
    // Held by each list of the kind while it lives.
    class Lease {
    public:
        explicit Lease(RBKeptRowsBase &kept) : m_kept(kept) { ++m_kept.m_lists; }
        ~Lease() { --m_kept.m_lists; }
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;

    private:
        RBKeptRowsBase &m_kept;
    };

    // How many kinds keep rows now (tests).
    static int holding();

protected:
    RBKeptRowsBase();
    virtual ~RBKeptRowsBase() = default;
    virtual bool holds() const = 0;
    virtual void letGo() = 0;

    int m_lists = 0;
};

template <class T>
class RBKeptRows : public RBKeptRowsBase {
public:
    std::optional<T> &rows() { return m_rows; }

private:
    bool holds() const override { return m_rows.has_value(); }
    void letGo() override
    {
        if (m_lists == 0)
            m_rows.reset();
    }

    std::optional<T> m_rows;
};
