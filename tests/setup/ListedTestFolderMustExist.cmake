# Configures a copy of the project in which one listed test folder has been renamed. The
# configuration must fail and name the folder; otherwise that folder's tests would drop out of
# CTest without a word.
#   cmake -DSOURCE=<project> -DWORK=<scratch folder> -P ListedTestFolderMustExist.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/source)
file(COPY ${SOURCE}/CMakeLists.txt ${SOURCE}/src ${SOURCE}/tests DESTINATION ${WORK}/source)
file(RENAME ${WORK}/source/tests/server ${WORK}/source/tests/server-renamed)

execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${WORK}/source -B ${WORK}/build -G Ninja -DCARDTABLE_BENCHMARKS=OFF
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(REMOVE_RECURSE ${WORK})

if(result EQUAL 0)
  message(FATAL_ERROR "the renamed test folder went unnoticed:\n${output}")
endif()
if(NOT output MATCHES "Listed folder server has no CMakeLists.txt")
  message(FATAL_ERROR "the configuration failed, but not for the renamed folder:\n${output}")
endif()
