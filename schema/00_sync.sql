-- The change journal: every write of a table, waiting to be uploaded to the backup service.
CREATE TABLE Tb_SyncData (
    Idx        INTEGER PRIMARY KEY AUTOINCREMENT,
    Table_Div  varchar(3) NOT NULL DEFAULT '',
    Job_Code   varchar(2) NOT NULL DEFAULT '',
    Job_Data   text NOT NULL DEFAULT '{}',
    Reg_Time   varchar(23)
);
