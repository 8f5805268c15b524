# The store, its record set, and the words for its errors.
vd_add_test(test_storeopen LIBS vd_data)
vd_add_test(test_store LIBS vd_data)
vd_add_test(test_recordset LIBS vd_data)
vd_add_test(test_errortext LIBS vd_ui)
# The answers of a test under way, kept for the resume setting.
vd_add_test(test_progress LIBS vd_answerkeeper)
