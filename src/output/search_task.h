#pragma once
// A search written as plain sequential code that can stop at each evaluation
// it asks for and be resumed when the answer is there, so that the searches of
// several satellites can have their evaluations computed together. Awaiting a
// task runs it to its end as part of the awaiting one; a task that never
// waits runs to its end at once.

#include <coroutine>
#include <exception>
#include <utility>

namespace kalviro::output {

template <typename T>
class [[nodiscard]] SearchTask {
 public:
  struct promise_type {
    T value{};
    std::coroutine_handle<> continuation = std::noop_coroutine();

    SearchTask get_return_object() { return SearchTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept {
        return done.promise().continuation;
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_value(T result) { value = std::move(result); }
    // Nothing the searches do throws; a fault is not to be carried on.
    void unhandled_exception() { std::terminate(); }
  };

  SearchTask(SearchTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  SearchTask& operator=(SearchTask&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  SearchTask(const SearchTask&) = delete;
  SearchTask& operator=(const SearchTask&) = delete;
  ~SearchTask() {
    if (handle_) handle_.destroy();
  }

  // Awaited by another task: starts this one, whose end resumes the other.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  T await_resume() { return std::move(handle_.promise().value); }

  // From outside: runs the task until it ends or waits for an evaluation.
  void Start() { handle_.resume(); }
  bool Done() const { return handle_.done(); }
  T& Result() { return handle_.promise().value; }

 private:
  explicit SearchTask(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace kalviro::output
