#pragma once
// The platform's service registry: one shared object per service interface,
// looked up by the interface type. The program may take a service out and
// put its own in its place (the cursor service is replaced at start-up).
// Lookups may come from any thread.

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <typeindex>
#include <unordered_map>

namespace lumira {

class ServiceRegistry {
public:
  // The registry of the running program.
  static ServiceRegistry& Current();

  template <class Service>
  bool Supports() const {
    std::shared_lock lock(mutex_);
    return services_.count(typeid(Service)) != 0;
  }

  // The registered service, or null when none is registered.
  template <class Service>
  std::shared_ptr<Service> Get() const {
    std::shared_lock lock(mutex_);
    const auto it = services_.find(typeid(Service));
    if (it == services_.end()) return nullptr;
    return std::static_pointer_cast<Service>(it->second);
  }

  // Registers `service` (a null pointer removes the registration) and
  // returns what was registered before.
  template <class Service>
  std::shared_ptr<Service> Set(std::shared_ptr<Service> service) {
    std::unique_lock lock(mutex_);
    std::shared_ptr<void> previous;
    const auto it = services_.find(typeid(Service));
    if (it != services_.end()) {
      previous = std::move(it->second);
      services_.erase(it);
    }
    if (service) services_.emplace(typeid(Service), std::move(service));
    return std::static_pointer_cast<Service>(previous);
  }

  template <class Service>
  std::shared_ptr<Service> Remove() {
    return Set<Service>(nullptr);
  }

private:
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

// Puts `service` in place of the registered one for the scope's life
// (tests use it to install the headless doubles), then restores the
// previous registration.
template <class Service>
class ScopedService {
public:
  explicit ScopedService(std::shared_ptr<Service> service)
      : previous_(ServiceRegistry::Current().Set<Service>(std::move(service))) {}
  ~ScopedService() { ServiceRegistry::Current().Set<Service>(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

private:
  std::shared_ptr<Service> previous_;
};

}  // namespace lumira
