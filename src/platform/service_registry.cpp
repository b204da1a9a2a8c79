#include "platform/service_registry.h"

#include "platform/file_version_service.h"
#include "platform/memory_service.h"
#include "platform/process_service.h"

namespace lumira {
namespace {

// Services every build has without a user interface. Cursor and mouse
// services come with the interface (or a test's double).
void RegisterDefaultServices(ServiceRegistry& registry) {
  registry.Set<IMemoryService>(std::make_shared<ProcMemoryService>());
  registry.Set<IFileVersionService>(std::make_shared<BuiltInFileVersionService>());
  registry.Set<IProcessService>(std::make_shared<PosixProcessService>());
}

}  // namespace

ServiceRegistry& ServiceRegistry::Current() {
  static ServiceRegistry& registry = [] () -> ServiceRegistry& {
    static ServiceRegistry instance;
    RegisterDefaultServices(instance);
    return instance;
  }();
  return registry;
}

}  // namespace lumira
