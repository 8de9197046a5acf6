# find_package(bridgedraw): the imported target bridgedraw::bridgedraw, the shared library with
# its header.
include("${CMAKE_CURRENT_LIST_DIR}/bridgedrawTargets.cmake")
