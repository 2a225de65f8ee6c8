-- Planner statistics of a shop at full size, so that the query planner chooses the date, tag
-- and key indexes over the status index from the first day on (nearly every garment ends up
-- released, so a status is a poor guide). ANALYZE on a running shop replaces them.
ANALYZE;
DELETE FROM sqlite_stat1;
INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES
    ('Tb_Laundry', 'Ix_Laundry_Customer', '300000 6 2'),
    ('Tb_Laundry', 'Ix_Laundry_RecvDate', '300000 100'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_Laundry', '1000000 4'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_Tag', '1000000 350 1 1 1 1'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_TagNo', '1000000 3000'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_Status', '1000000 150000 5000'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_OutSchedule', '1000000 350'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_Completion', '1000000 20'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_Out', '1000000 20'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_Change', '1000000 20'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_Cancel', '1000000 20'),
    ('Tb_Laundry_Good', 'Ix_Laundry_Good_InShop', '7000 2 2 1'),
    ('Tb_Laundry_Proc', 'Ix_Laundry_Proc_Good', '1200000 2 2 1 1'),
    ('Tb_Laundry_Proc', 'Ix_Laundry_Proc_Unpaid', '60000 2 2 1 1'),
    ('Tb_Laundry_Image', 'Ix_Laundry_Image_Good', '10000 1'),
    ('Tb_Payment', 'Ix_Payment_Customer', '300000 6'),
    ('Tb_Payment', 'Ix_Payment_ProcTime', '300000 2'),
    ('Tb_Payment_Detail', 'Ix_Payment_Detail_Payment', '1200000 4 4'),
    ('Tb_Payment_Detail', 'Ix_Payment_Detail_Proc', '1200000 1 1 1 1 1 1'),
    ('Tb_Customer', NULL, '50000');
