# The store, its record set, and the words for its errors.
vd_add_test(test_storeopen LIBS vd_data)
vd_add_test(test_store LIBS vd_data)
vd_add_test(test_recordset LIBS vd_data)
vd_add_test(test_errortext LIBS vd_ui)
vd_add_test(test_untrustedfile LIBS vd_data)
vd_add_test(test_serverstore LIBS vd_data)
