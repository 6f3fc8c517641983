#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orlan::project::model {

// The rows of a plan's task or resource sheet: items by unique id, laid out
// by position (the item's ID, counted from 1), where a position may be a
// blank line. T has members `uid` and `id`; the list keeps `id` equal to the
// position. A blank line read from a plan file keeps the unique id the file
// gave it, so that it is written back under the same one.
template <typename T>
class PositionList {
public:
    int Count() const { return static_cast<int>(order_.size()); }

    T* AtPosition(int position) {
        if (position < 1 || position > Count()) return nullptr;
        const long uid = order_[static_cast<std::size_t>(position - 1)];
        return uid <= 0 ? nullptr : &items_.at(uid);
    }
    const T* AtPosition(int position) const { return const_cast<PositionList*>(this)->AtPosition(position); }

    T* ByUid(long uid) {
        const auto it = items_.find(uid);
        return it == items_.end() ? nullptr : &it->second;
    }
    const T* ByUid(long uid) const { return const_cast<PositionList*>(this)->ByUid(uid); }

    bool IsBlank(int position) const {
        return position >= 1 && position <= Count() && order_[static_cast<std::size_t>(position - 1)] <= 0;
    }
    // The unique id of a blank line, 0 when it has none yet.
    long BlankUid(int position) const {
        return IsBlank(position) ? -order_[static_cast<std::size_t>(position - 1)] : 0;
    }
    void SetBlankUid(int position, long uid) {
        if (IsBlank(position)) order_[static_cast<std::size_t>(position - 1)] = -uid;
    }
    // The position of the blank line with that unique id, or 0.
    int PositionOfBlank(long uid) const {
        for (std::size_t i = 0; i < order_.size(); ++i)
            if (uid > 0 && order_[i] == -uid) return static_cast<int>(i + 1);
        return 0;
    }

    // Puts a new item at a free position: a blank line, or one past the end
    // (the lines between become blank).
    T& Place(int position, T item) {
        if (position > Count()) order_.resize(static_cast<std::size_t>(position), 0);
        const long uid = item.uid;
        item.id = position;
        order_[static_cast<std::size_t>(position - 1)] = uid;
        return items_.insert_or_assign(uid, std::move(item)).first->second;
    }

    T& Append(T item) { return Place(Count() + 1, std::move(item)); }

    void AppendBlank(long uid = 0) { order_.push_back(-uid); }

    // Removes the item's line; the lines after it move up one.
    void Remove(long uid) {
        for (std::size_t i = 0; i < order_.size(); ++i) {
            if (uid <= 0 || order_[i] != uid) continue;
            order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(i));
            items_.erase(uid);
            Renumber(i);
            return;
        }
    }

    const std::vector<long>& Order() const { return order_; }
    std::size_t Size() const { return items_.size(); }
    void Reserve(std::size_t n) {
        order_.reserve(n);
        items_.reserve(n);
    }

    template <typename F>
    void ForEach(F&& f) {
        for (long uid : order_)
            if (uid > 0) f(items_.at(uid));
    }
    template <typename F>
    void ForEach(F&& f) const {
        for (long uid : order_)
            if (uid > 0) f(items_.at(uid));
    }

private:
    void Renumber(std::size_t from) {
        for (std::size_t i = from; i < order_.size(); ++i)
            if (order_[i] > 0) items_.at(order_[i]).id = static_cast<int>(i + 1);
    }

    std::vector<long> order_;  // uid; a blank line is 0, or minus its uid
    std::unordered_map<long, T> items_;
};

}  // namespace orlan::project::model
