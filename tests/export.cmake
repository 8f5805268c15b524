# The counselor's reports. The expected files are written by hand; the
# fixture's local times are China Standard Time.
vd_add_test(test_export LIBS vd_export)
target_sources(test_export PRIVATE
  data/export-all.csv
  data/export-september.csv
  data/export-latest-no-bom.csv)
target_compile_definitions(test_export PRIVATE EXPECTED_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
set_tests_properties(test_export PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Asia/Shanghai")
