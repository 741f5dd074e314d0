#pragma once
// Ownership of a record chain made through the C interface (a list of copies, a job
// not installed in the root): freed with DelAllMEM when its owner goes.
#include "platform/corlith/corlith_job.h"

#include <utility>

namespace corlith {

/// Owns the chain that starts at head, with every chain and text its records own, and
/// frees it with DelAllMEM on destruction or reset. Move-only; release() hands the
/// chain on without freeing it. Borrowed links into other chains are not freed.
class OwnedChain {
public:
    OwnedChain() noexcept = default;
    explicit OwnedChain(void *head) noexcept : m_head(head) {}
    ~OwnedChain() { reset(); }
    OwnedChain(OwnedChain &&other) noexcept : m_head(other.release()) {}
    OwnedChain &operator=(OwnedChain &&other) noexcept
    {
        reset(other.release());
        return *this;
    }
    OwnedChain(const OwnedChain &) = delete;
    OwnedChain &operator=(const OwnedChain &) = delete;

    /// The first record; null for an empty chain.
    void *get() const noexcept { return m_head; }
    explicit operator bool() const noexcept { return m_head != nullptr; }
    /// Frees the chain held and takes head (the same head is kept, not freed).
    void reset(void *head = nullptr) noexcept
    {
        if (head == m_head)
            return;
        DelAllMEM(std::exchange(m_head, head));
    }
    /// Gives the chain up unfreed; the owner is empty afterwards.
    [[nodiscard]] void *release() noexcept { return std::exchange(m_head, nullptr); }
    /// Appends a zeroed record of kind (NewEndMEM); null for an unknown kind.
    void *append(int32_t kind) noexcept { return NewEndMEM(&m_head, kind); }

private:
    void *m_head = nullptr;
};

} // namespace corlith
