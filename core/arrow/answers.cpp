// The answers' memory, and the Arrow structures that export it: a schema,
// one array per chunk (or all chunks as one), a stream of the chunks.
#include "answers.hpp"

#include <algorithm>
#include <cstring>

#include "bitmap.hpp"
#include "checks/reason.hpp"

namespace dakvolm::arrow {

namespace {

// The reasons' texts as one string array, for every export's dictionary:
// static, as the structures that point at them need not be.
struct reason_strings {
    std::int32_t offsets[reason_count + 1] = {};
    char data[64] = {};

    constexpr reason_strings() {
        std::size_t at = 0;
        for (std::size_t r = 0; r < reason_count; ++r) {
            for (const char c : reason_texts[r]) data[at++] = c;
            offsets[r + 1] = static_cast<std::int32_t>(at);
        }
    }
};

constexpr reason_strings dictionary_strings;
const void* const dictionary_buffers[3] = {nullptr, dictionary_strings.offsets, dictionary_strings.data};

// A schema or array whose strings and buffers are static: nothing to free.
template <class Structure>
void release_static(Structure* structure) noexcept {
    structure->release = nullptr;
}

// A parent whose private data is its dictionary, on our heap: released,
// unless its consumer moved it out, then freed with the parent.
template <class Structure>
void release_with_dictionary(Structure* structure) noexcept {
    auto* dictionary = static_cast<Structure*>(structure->private_data);
    if (dictionary->release != nullptr) dictionary->release(dictionary);
    delete dictionary;
    structure->release = nullptr;
}

struct exported_array {
    std::shared_ptr<const answer_chunk> chunk;
    const void* buffers[2] = {nullptr, nullptr};
    ArrowArray dictionary{};
};

void release_array(ArrowArray* array) noexcept {
    auto* exported = static_cast<exported_array*>(array->private_data);
    if (exported->dictionary.release != nullptr) exported->dictionary.release(&exported->dictionary);
    delete exported;
    array->release = nullptr;
}

struct exported_stream {
    answer_chunks chunks;
    answer_type type;
    std::size_t next = 0;
};

int stream_schema(ArrowArrayStream* stream, ArrowSchema* out) noexcept {
    export_schema(static_cast<exported_stream*>(stream->private_data)->type, out);
    return 0;
}

int stream_next(ArrowArrayStream* stream, ArrowArray* out) noexcept {
    auto& exported = *static_cast<exported_stream*>(stream->private_data);
    if (exported.next == exported.chunks.size()) {
        *out = ArrowArray{};
        return 0;
    }
    export_array(exported.chunks[exported.next++], exported.type, out);
    return 0;
}

const char* stream_error(ArrowArrayStream*) noexcept { return nullptr; }

void release_stream(ArrowArrayStream* stream) noexcept {
    delete static_cast<exported_stream*>(stream->private_data);
    stream->release = nullptr;
}

std::uint8_t* zeroed(std::size_t bytes) noexcept { return static_cast<std::uint8_t*>(std::calloc(bytes, 1)); }

}  // namespace

std::shared_ptr<answer_chunk> answer_chunk::allocate(std::int64_t length, bool with_validity, answer_type type) {
    // Past 2^60 rows no memory could hold them, and the sizes would overflow.
    if (length > std::int64_t{1} << 60) return nullptr;
    // calloc(0) may give NULL; one block keeps every buffer a real one.
    const std::size_t bytes = std::max<std::size_t>(bitmap_bytes(length), 64);
    const bool with_reasons = type == answer_type::reason;
    bitmap_memory values(zeroed(bytes));
    bitmap_memory validity(with_validity ? zeroed(bytes) : nullptr);
    bitmap_memory reasons(with_reasons ? zeroed(8 * bytes) : nullptr);
    if (!values || (with_validity && !validity) || (with_reasons && !reasons)) return nullptr;
    // One per chunk of the column: sized by the caller too, so it may throw
    // std::bad_alloc, the caller's MemoryError.
    auto chunk = std::make_shared<answer_chunk>();
    chunk->length = length;
    chunk->values = std::move(values);
    chunk->validity = std::move(validity);
    chunk->reasons = std::move(reasons);
    return chunk;
}

std::shared_ptr<const answer_chunk> joined(const answer_chunks& chunks) {
    if (chunks.size() == 1) return chunks.front();
    std::int64_t length = 0;
    bool with_validity = false;
    bool with_reasons = false;
    for (const auto& c : chunks) {
        length += c->length;
        with_validity = with_validity || c->validity != nullptr;
        with_reasons = with_reasons || c->reasons != nullptr;
    }
    auto all = answer_chunk::allocate(length, with_validity, with_reasons ? answer_type::reason : answer_type::boolean);
    if (!all) return all;
    std::int64_t at = 0;
    for (const auto& c : chunks) {
        copy_bits(c->values.get(), 0, all->values.get(), at, c->length);
        if (c->validity)
            copy_bits(c->validity.get(), 0, all->validity.get(), at, c->length);
        else if (with_validity)
            set_bits(all->validity.get(), at, c->length);
        if (c->reasons) std::memcpy(all->reasons.get() + at, c->reasons.get(), static_cast<std::size_t>(c->length));
        all->null_count += c->null_count;
        at += c->length;
    }
    return all;
}

void export_schema(answer_type type, ArrowSchema* out) {
    // Its strings are static.
    if (type == answer_type::boolean) {
        *out = ArrowSchema{"b", "", nullptr, ARROW_FLAG_NULLABLE, 0, nullptr, nullptr, release_static, nullptr};
        return;
    }
    auto* dictionary = new ArrowSchema{"u", "", nullptr, 0, 0, nullptr, nullptr, release_static, nullptr};
    *out = ArrowSchema{"c", "", nullptr, ARROW_FLAG_NULLABLE, 0, nullptr, dictionary, release_with_dictionary, dictionary};
}

void export_array(std::shared_ptr<const answer_chunk> chunk, answer_type type, ArrowArray* out) {
    auto* exported = new exported_array{std::move(chunk)};
    const answer_chunk& c = *exported->chunk;
    exported->buffers[0] = c.validity.get();
    exported->buffers[1] = type == answer_type::boolean ? c.values.get() : c.reasons.get();
    ArrowArray* dictionary = nullptr;
    if (type == answer_type::reason) {
        exported->dictionary = ArrowArray{reason_count, 0, 0, 3, 0, const_cast<const void**>(dictionary_buffers),
                                          nullptr, nullptr, release_static, nullptr};
        dictionary = &exported->dictionary;
    }
    *out = ArrowArray{c.length, c.validity ? c.null_count : 0, 0, 2, 0, exported->buffers, nullptr, dictionary,
                      release_array, exported};
}

void export_stream(answer_chunks chunks, answer_type type, ArrowArrayStream* out) {
    *out = ArrowArrayStream{stream_schema, stream_next, stream_error, release_stream,
                            new exported_stream{std::move(chunks), type, 0}};
}

}  // namespace dakvolm::arrow
