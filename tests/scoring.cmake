vd_add_test(test_scoringkey LIBS vd_scoring)
vd_add_test(test_ranking LIBS vd_ranking)
