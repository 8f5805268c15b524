vd_add_test(test_database LIBS vd_data vd_scoring)
vd_add_test(test_accounts LIBS vd_accounts)
