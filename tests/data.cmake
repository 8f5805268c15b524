# The store, its record set, and the words for its errors.
vd_add_test(test_storeopen LIBS vd_data)
vd_add_test(test_store LIBS vd_data)
vd_add_test(test_recordset LIBS vd_data)
vd_add_test(test_errortext LIBS vd_ui)
vd_add_test(test_untrustedfile LIBS vd_data)
vd_add_test(test_serverstore LIBS vd_data vd_export)
vd_add_test(test_serversetup LIBS vd_data)
vd_add_test(test_serverseat LIBS vd_data vd_export vd_accounts)
# The answers of a test under way, kept for the resume setting.
vd_add_test(test_progress LIBS vd_answerkeeper)
# A seat killed while it keeps answers, run as a child process.
qt_add_executable(answerwriter answerwriter.cpp)
target_link_libraries(answerwriter PRIVATE vd_answerkeeper)
vd_add_test(test_killresume LIBS vd_data vd_questionnaire)
add_dependencies(test_killresume answerwriter)
target_compile_definitions(test_killresume PRIVATE ANSWER_WRITER="$<TARGET_FILE:answerwriter>")
# The counselor's commands on a file they may only read (as the user nobody
# when run as root).
vd_add_test(test_readonlyfile LIBS vd_export vd_config)
# Which journal a folder gets.
vd_add_test(test_filesystem LIBS vd_filesystem)
