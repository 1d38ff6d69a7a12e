// The answers' bitmaps, and the Arrow structures that export them: a boolean
// schema, one array per chunk (or all chunks as one), a stream of the chunks.
#include "answers.hpp"

#include <algorithm>

#include "bitmap.hpp"

namespace dakvolm::arrow {

namespace {

void release_schema(ArrowSchema* schema) noexcept { schema->release = nullptr; }

struct exported_array {
    std::shared_ptr<const answer_chunk> chunk;
    const void* buffers[2] = {nullptr, nullptr};
};

void release_array(ArrowArray* array) noexcept {
    delete static_cast<exported_array*>(array->private_data);
    array->release = nullptr;
}

struct exported_stream {
    answer_chunks chunks;
    std::size_t next = 0;
};

int stream_schema(ArrowArrayStream*, ArrowSchema* out) noexcept {
    export_schema(out);
    return 0;
}

// A consumer calls this from its own code, where nothing may unwind: noexcept
// ends the process if the allocation fails.
int stream_next(ArrowArrayStream* stream, ArrowArray* out) noexcept {
    auto& exported = *static_cast<exported_stream*>(stream->private_data);
    if (exported.next == exported.chunks.size()) {
        *out = ArrowArray{};
        return 0;
    }
    export_array(exported.chunks[exported.next++], out);
    return 0;
}

const char* stream_error(ArrowArrayStream*) noexcept { return nullptr; }

void release_stream(ArrowArrayStream* stream) noexcept {
    delete static_cast<exported_stream*>(stream->private_data);
    stream->release = nullptr;
}

}  // namespace

std::shared_ptr<answer_chunk> answer_chunk::allocate(std::int64_t length, bool with_validity) {
    // Past 2^60 rows no memory could hold them, and the sizes would overflow.
    if (length > std::int64_t{1} << 60) return nullptr;
    // calloc(0) may give NULL; one block keeps every buffer a real one.
    const std::size_t bytes = std::max<std::size_t>(bitmap_bytes(length), 64);
    bitmap_memory values(static_cast<std::uint8_t*>(std::calloc(bytes, 1)));
    bitmap_memory validity(with_validity ? static_cast<std::uint8_t*>(std::calloc(bytes, 1)) : nullptr);
    if (!values || (with_validity && !validity)) return nullptr;
    // One per chunk of the column: sized by the caller too, so it may throw
    // std::bad_alloc, the caller's MemoryError.
    auto chunk = std::make_shared<answer_chunk>();
    chunk->length = length;
    chunk->values = std::move(values);
    chunk->validity = std::move(validity);
    return chunk;
}

std::shared_ptr<const answer_chunk> joined(const answer_chunks& chunks) {
    if (chunks.size() == 1) return chunks.front();
    std::int64_t length = 0;
    bool with_validity = false;
    for (const auto& c : chunks) {
        length += c->length;
        with_validity = with_validity || c->validity != nullptr;
    }
    auto all = answer_chunk::allocate(length, with_validity);
    if (!all) return all;
    std::int64_t at = 0;
    for (const auto& c : chunks) {
        copy_bits(c->values.get(), 0, all->values.get(), at, c->length);
        if (c->validity)
            copy_bits(c->validity.get(), 0, all->validity.get(), at, c->length);
        else if (with_validity)
            set_bits(all->validity.get(), at, c->length);
        all->null_count += c->null_count;
        at += c->length;
    }
    return all;
}

void export_schema(ArrowSchema* out) noexcept {
    // Its strings are static.
    *out = ArrowSchema{"b", "", nullptr, ARROW_FLAG_NULLABLE, 0, nullptr, nullptr, release_schema, nullptr};
}

void export_array(std::shared_ptr<const answer_chunk> chunk, ArrowArray* out) {
    auto* exported = new exported_array{std::move(chunk)};
    const answer_chunk& c = *exported->chunk;
    exported->buffers[0] = c.validity.get();
    exported->buffers[1] = c.values.get();
    *out = ArrowArray{c.length, c.validity ? c.null_count : 0, 0, 2, 0, exported->buffers, nullptr, nullptr,
                      release_array, exported};
}

void export_stream(answer_chunks chunks, ArrowArrayStream* out) {
    *out = ArrowArrayStream{stream_schema, stream_next, stream_error, release_stream,
                            new exported_stream{std::move(chunks), 0}};
}

}  // namespace dakvolm::arrow
