// The Arrow C data and C stream interfaces: the structures as the format
// documents them, and owners that release what a producer handed over.
#pragma once

#include <cstdint>
#include <utility>

// The documented guards: a translation unit that also sees another copy of
// these declarations keeps one.
extern "C" {
#ifndef ARROW_C_DATA_INTERFACE
#define ARROW_C_DATA_INTERFACE

#define ARROW_FLAG_DICTIONARY_ORDERED 1
#define ARROW_FLAG_NULLABLE 2
#define ARROW_FLAG_MAP_KEYS_SORTED 4

struct ArrowSchema {
    const char* format;
    const char* name;
    const char* metadata;
    int64_t flags;
    int64_t n_children;
    struct ArrowSchema** children;
    struct ArrowSchema* dictionary;
    void (*release)(struct ArrowSchema*);
    void* private_data;
};

struct ArrowArray {
    int64_t length;
    int64_t null_count;
    int64_t offset;
    int64_t n_buffers;
    int64_t n_children;
    const void** buffers;
    struct ArrowArray** children;
    struct ArrowArray* dictionary;
    void (*release)(struct ArrowArray*);
    void* private_data;
};

#endif  // ARROW_C_DATA_INTERFACE

#ifndef ARROW_C_STREAM_INTERFACE
#define ARROW_C_STREAM_INTERFACE

struct ArrowArrayStream {
    int (*get_schema)(struct ArrowArrayStream*, struct ArrowSchema* out);
    int (*get_next)(struct ArrowArrayStream*, struct ArrowArray* out);
    const char* (*get_last_error)(struct ArrowArrayStream*);
    void (*release)(struct ArrowArrayStream*);
    void* private_data;
};

#endif  // ARROW_C_STREAM_INTERFACE
}

namespace dakvolm::arrow {

// Owns one structure moved out of its producer's hands: releases it through
// its own callback when it goes, unless that already happened (a NULL
// release marks a released structure). A producer's callback may end the
// calling thread by unwinding it (one written in Python, at interpreter
// exit), so nothing that calls one is noexcept.
template <class Structure>
class imported {
public:
    imported() noexcept = default;
    // Moves `*source` in and marks the source released, as a consumer does.
    explicit imported(Structure* source) noexcept : raw_(*source) { source->release = nullptr; }
    imported(imported&& other) noexcept : raw_(other.raw_) { other.raw_.release = nullptr; }
    imported& operator=(imported&& other) noexcept(false) {
        imported(std::move(other)).swap(*this);
        return *this;
    }
    imported(const imported&) = delete;
    imported& operator=(const imported&) = delete;
    ~imported() noexcept(false) {
        if (raw_.release != nullptr) raw_.release(&raw_);
    }

    // For a producer to fill in (get_schema, get_next): release first.
    Structure* reset() noexcept(false) {
        imported().swap(*this);
        return &raw_;
    }
    // Lets go of the structure without releasing it, for an owner that may
    // no longer call its producer.
    void abandon() noexcept { raw_.release = nullptr; }
    const Structure& get() const noexcept { return raw_; }
    Structure& get() noexcept { return raw_; }
    bool is_released() const noexcept { return raw_.release == nullptr; }
    void swap(imported& other) noexcept { std::swap(raw_, other.raw_); }

private:
    Structure raw_{};
};

}  // namespace dakvolm::arrow
