# Sourced by the build scripts: compile jobs as many as the processors, but no
# more than the memory holds (the largest units of the generated data model
# take up to about 2 GiB each to compile). A value already set is kept.
if [[ -z "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ]]; then
  _ky_mem_kib=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo 2>/dev/null || echo 0)
  _ky_jobs=$(( _ky_mem_kib / (2 * 1024 * 1024) ))
  (( _ky_jobs > $(nproc) )) && _ky_jobs=$(nproc)
  (( _ky_jobs < 1 )) && _ky_jobs=1
  export CMAKE_BUILD_PARALLEL_LEVEL=$_ky_jobs
  unset _ky_mem_kib _ky_jobs
fi
