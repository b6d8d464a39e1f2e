/// A short list of pointers that lives on the stack until it outgrows a few entries. The screen
/// code copies its lists of controllers before walking them (a walk may change them); with this
/// the copy costs no allocation in a frame.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace Vantle {

template <class T, std::size_t Inline = 16>
class PointerList {
public:
    void push_back(T* item) {
        if (mSpilled.empty() && mCount < Inline) {
            mInline[mCount++] = item;
            return;
        }
        if (mSpilled.empty()) mSpilled.assign(mInline.begin(), mInline.begin() + mCount);
        mSpilled.push_back(item);
        mCount = mSpilled.size();
    }
    T* const* begin() const { return mSpilled.empty() ? mInline.data() : mSpilled.data(); }
    T* const* end() const { return begin() + mCount; }

private:
    std::array<T*, Inline> mInline{};
    std::vector<T*> mSpilled;
    std::size_t mCount = 0;
};

} // namespace Vantle
