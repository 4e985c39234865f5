#pragma once
// A list of listeners called in the order they were added. AddListener
// returns an id for RemoveListener (lambdas cannot be compared). Listeners
// added or removed while the event runs take effect the next time it runs.
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener)
    {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id)
    {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const
    {
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

} // namespace Platform
