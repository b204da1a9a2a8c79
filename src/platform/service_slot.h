#pragma once
// One process-wide slot per platform service: the installed implementation,
// or a built-in fallback when none is installed. The Qt binding installs its
// own services at start-up; tests install doubles for a scope.
//
// Slots serve the services that always exist and that worker threads call
// on hot paths (clock, interface queue, pump, dialogs): lock-free, never
// empty. Services that may be absent and that the program looks up, takes
// out and replaces by interface (cursor, mouse, memory, version, process)
// live in the ServiceRegistry instead.

#include <atomic>

namespace lumira {

template <class Service>
class TServiceSlot {
public:
  explicit TServiceSlot(Service& fallback) : fallback_(fallback) {}
  TServiceSlot(const TServiceSlot&) = delete;
  TServiceSlot& operator=(const TServiceSlot&) = delete;

  Service& Get() const {
    Service* installed = installed_.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : fallback_;
  }

  // Installs `service` (not owned; it must outlive its installation);
  // nullptr goes back to the fallback. Returns what was installed before.
  Service* Install(Service* service) {
    return installed_.exchange(service, std::memory_order_acq_rel);
  }

private:
  Service& fallback_;
  std::atomic<Service*> installed_{nullptr};
};

// Installs a service for the lifetime of the scope, then puts back the
// previous one.
template <class Service>
class TScopedService {
public:
  TScopedService(TServiceSlot<Service>& slot, Service& service)
      : slot_(slot), previous_(slot.Install(&service)) {}
  ~TScopedService() { slot_.Install(previous_); }
  TScopedService(const TScopedService&) = delete;
  TScopedService& operator=(const TScopedService&) = delete;

private:
  TServiceSlot<Service>& slot_;
  Service* previous_;
};

}  // namespace lumira
